# Two headless runs of the battle visuals example with one seed, the second writing a picture: every line of
# the overlay layout (positions and the hash over all overlays) is the same, so drawing the picture changes
# nothing in the run.
#   cmake -DPROGRAM=bulwark -DWORK=dir -P battle_fx_determinism.cmake
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/data-${run})
  set(picture)
  if(run EQUAL 2)
    file(REMOVE ${WORK}/determinism.png)
    set(picture --screenshot ${WORK}/determinism.png)
  endif()
  execute_process(COMMAND ${PROGRAM} --headless --example battle-fx --frames 240 --seed 11 --without-sdk
                          --data-dir ${WORK}/data-${run} ${picture}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${code}:\n${err}")
  endif()
  string(REGEX MATCHALL "battle-fx: [^\n]*" lines "${out}${err}")
  list(FILTER lines INCLUDE REGEX "battle-fx: (dummy|enemy-bar|warning|hurt-tip|arrow|player-bar|damage-number|hash|the player)")
  set(layout_${run} "${lines}")
endforeach()
string(FIND "${layout_1}" "hash" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the first run logged no layout:\n${layout_1}")
endif()
if(NOT EXISTS ${WORK}/determinism.png)
  message(FATAL_ERROR "the second run wrote no picture")
endif()
if(NOT layout_1 STREQUAL layout_2)
  message(FATAL_ERROR "the two runs differ:\n${layout_1}\n---\n${layout_2}")
endif()
message(STATUS "same layout in both runs:\n${layout_1}")
