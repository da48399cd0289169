# A headless run asking for a picture on a machine with no offscreen GL (here: EGL finds no driver): the run
# still plays to its last frame and logs its layout, but says why there is no picture, writes none and exits
# non-zero.
#   cmake -DPROGRAM=bulwark -DWORK=dir -P battle_fx_without_gl.cmake
set(picture ${WORK}/without_gl.png)
file(REMOVE ${picture})
file(REMOVE_RECURSE ${WORK}/data-without-gl)
# glvnd's loader reads only this vendor list: a file that does not exist leaves EGL with no driver.
execute_process(COMMAND ${CMAKE_COMMAND} -E env __EGL_VENDOR_LIBRARY_FILENAMES=${WORK}/no-such-vendor.json
                        ${PROGRAM} --headless --example battle-fx --frames 240 --seed 11 --without-sdk
                        --data-dir ${WORK}/data-without-gl --screenshot ${picture}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
set(log "${out}${err}")
if(code EQUAL 0)
  message(FATAL_ERROR "the run claimed success without a picture:\n${log}")
endif()
if(EXISTS ${picture})
  message(FATAL_ERROR "a picture was written with no GL")
endif()
foreach(expected "screenshot: no offscreen GL" "app: stopped after 240 frames" "battle-fx: hash ")
  string(FIND "${log}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks '${expected}':\n${log}")
  endif()
endforeach()
message(STATUS "no GL: exit code ${code}, no picture, the run completed")
