// engine/nav/nav.h: the navigation module's front door.
//   NavMeshBuilder, NavGeometry  nav_mesh_builder.h, nav_geometry.h  bake triangle soup into a blob (content
//   build) NavMesh                      nav_mesh.h                          a baked blob loaded into Detour
//   Navigation                   navigation.h                        the world's active mesh, queries, agent
//   step NavAgent                     nav_agent.h                         the walking component
#pragma once

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"
