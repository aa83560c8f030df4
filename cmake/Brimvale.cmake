# Shared build helpers: dependency lookup and the one-target-per-folder rule.

set(BRIMVALE_MODULES engine model representations cartoon surfaces tools app desktop_ui)

function(brimvale_find_dependencies)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET GLOBAL imgui)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(glm REQUIRED)
  find_package(Boost REQUIRED)
  find_package(Threads REQUIRED)
endfunction()

# brimvale_module(NAME [LIBS ...]): a static library of every .cpp below the folder.
# Every subsystem links the engine and the other subsystems that exist (cycles between
# static libraries are allowed; they are broken with forward declarations in code).
function(brimvale_module name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(brimvale_${name} STATIC ${sources})
  target_include_directories(brimvale_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(brimvale_${name} PRIVATE -Wall -Wextra)
  target_compile_definitions(brimvale_${name} PUBLIC
    BRIMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRIMVALE_VERSION="${PROJECT_VERSION}")
  if(NOT name STREQUAL "engine")
    target_link_libraries(brimvale_${name} PUBLIC brimvale_engine)
    foreach(other ${BRIMVALE_MODULES})
      if(NOT other STREQUAL "engine" AND NOT other STREQUAL name)
        target_link_libraries(brimvale_${name} PUBLIC $<TARGET_NAME_IF_EXISTS:brimvale_${other}>)
      endif()
    endforeach()
  endif()
  if(ARG_LIBS)
    target_link_libraries(brimvale_${name} PUBLIC ${ARG_LIBS})
  endif()
  # The subsystems call each other both ways; let the linker see the cycle often enough.
  set_target_properties(brimvale_${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# Everything that exists, for executables, tests and benchmarks.
function(brimvale_link_all target)
  foreach(module ${BRIMVALE_MODULES})
    target_link_libraries(${target} PRIVATE $<TARGET_NAME_IF_EXISTS:brimvale_${module}>)
  endforeach()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
