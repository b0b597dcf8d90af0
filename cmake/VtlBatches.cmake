# Batches of sources compiled as one file each (a unity build), for the CI builds: every batch
# spares the compiler the shared headers of all but one of its files.
#
# The batches are written here rather than by CMake's UNITY_BUILD: CMake's batch files include
# the sources by absolute path, so their text differs between clones and the compiler cache
# shares none of them. These name each source relative to <base>, which must be on the
# target's include path. The sources stay in the target (for editors) but are not compiled on
# their own; each still compiles alone, as the developer's build (batch size 0) does.
#
# vtl_batch_sources(<target> <base> <size> <sources...>)
function(vtl_batch_sources target base size)
  set(srcs ${ARGN})
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT size GREATER 0 OR NOT srcs)
    return()
  endif()
  set(batches)
  set(text "")
  set(count 0)
  macro(vtl_write_batch)
    list(LENGTH batches n)
    set(batch ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_${n}.cpp)
    file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
    list(APPEND batches ${batch})
    set(text "")
    set(count 0)
  endmacro()
  foreach(src IN LISTS srcs)
    file(RELATIVE_PATH rel ${base} ${src})
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      vtl_write_batch()
    endif()
  endforeach()
  if(count GREATER 0)
    vtl_write_batch()
  endif()
  set_source_files_properties(${srcs} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  target_include_directories(${target} PRIVATE ${base})
endfunction()
