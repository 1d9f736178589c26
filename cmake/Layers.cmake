# The layers are enforced by the build. Every library sees only the folders it may use: its
# own folder is linked (a symbolic link) into an include root of its own in the build tree,
# and that root is a PUBLIC include directory of the library. So a library sees its own
# headers and those of the libraries it links, nothing else, and a file under engine/ that
# includes "game/..." (or engine/core including "engine/render/...") does not compile.
#
#   marrowby_expose(marrowby_physics engine/physics)
function(marrowby_expose target folder)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  set(link "${root}/${folder}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
