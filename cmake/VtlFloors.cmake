# The floors of the program and what each may include; a file that includes a header of a floor
# above its own stops the configuration (and fails the "floors" test, which runs this file as a
# script: cmake -DVTL_SRC=<src> -P VtlFloors.cmake).
#   platform, dbf, bus   the plain libraries (dbf and bus stand on platform)
#   core                 the base window, the registry, the shared state
#   addresses ... audio  the windows of the subsystems, which may use each other
#   app                  the top: main window, settings, tools, overview, creation of the windows
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(VTL_SUBSYSTEMS addresses modules logic inputs moduledialogs displays touch audio)

function(vtl_check_folder src folder)   # then the folders its files may include
  file(GLOB files ${src}/${folder}/*.cpp ${src}/${folder}/*.h)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" dir "${line}")
      if(NOT dir IN_LIST ARGN)
        file(RELATIVE_PATH rel ${src} ${f})
        message(FATAL_ERROR "${rel} includes a header of ${dir}/, which lies above ${folder}/: ${line}")
      endif()
    endforeach()
  endforeach()
endfunction()

function(vtl_check_floors src)
  vtl_check_folder(${src} platform platform)
  vtl_check_folder(${src} dbf platform dbf)
  vtl_check_folder(${src} bus platform bus)
  vtl_check_folder(${src} core platform dbf bus core)
  foreach(sub ${VTL_SUBSYSTEMS})
    vtl_check_folder(${src} ${sub} platform dbf bus core ${VTL_SUBSYSTEMS})
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND VTL_SRC)
  vtl_check_floors(${VTL_SRC})
endif()
