# Include walls: a target's headers are seen only by the targets that link it. Each target gets
# a folder in the build tree holding links to its own source folders, and that folder is its only
# public include root, so an include that breaks the layering does not build.
#
#   duskcrow_public_headers(duskcrow_game crow world)   ->  "crow/X.h", "world/Y.h"
function(duskcrow_public_headers target)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  foreach(folder IN LISTS ARGN)
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY "${root}/${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
