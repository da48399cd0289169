// engine/anim/anim.h: the animation module's front door.
//   Animator              animator.h            the component: parameters, state machines, poses
//   AnimationSystem       animation_system.h    steps a world's animators once a frame
//   AnimatorControllers   controller_library.h  controllers by asset name, parsed once and shared
//   AnimatorController    controller.h          the parsed controller data and its JSON parser
#pragma once

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/anim/controller_library.h"
