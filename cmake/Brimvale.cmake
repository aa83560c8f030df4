# Shared build helpers: dependency lookup, the one-target-per-folder rule and the layering checks.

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

# brimvale_module(NAME [DEPS module ...] [LIBS target ...]): a static library of every .cpp
# below the folder. DEPS are the subsystem modules it stands on (their names without the
# brimvale_ prefix), LIBS outside libraries. Sources include headers root-relative
# ("model/MoleculeModel.hpp"), but a module sees only its own folder and those of the modules
# it links: each module's include root holds a single link to its own folder, so a header
# of a module not among the dependencies is not found and the build fails at the include.
function(brimvale_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(brimvale_${name} STATIC ${sources})
  set(include_root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${name} SYMBOLIC)
  target_include_directories(brimvale_${name} PUBLIC ${include_root})
  target_compile_options(brimvale_${name} PRIVATE -Wall -Wextra)
  target_compile_definitions(brimvale_${name} PUBLIC
    BRIMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRIMVALE_VERSION="${PROJECT_VERSION}")
  foreach(dep ${ARG_DEPS})
    if(NOT TARGET brimvale_${dep})
      message(FATAL_ERROR "module ${name} depends on ${dep}, which is not added before it")
    endif()
    target_link_libraries(brimvale_${name} PUBLIC brimvale_${dep})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(brimvale_${name} PUBLIC ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY BRIMVALE_MODULES ${name})
endfunction()

# Every module, for executables, tests and benchmarks; the highest first.
function(brimvale_link_all target)
  get_property(modules GLOBAL PROPERTY BRIMVALE_MODULES)
  list(REVERSE modules)
  foreach(module ${modules})
    target_link_libraries(${target} PRIVATE brimvale_${module})
  endforeach()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# One executable per module that links all of the module's objects and nothing but its
# declared dependencies: a symbol taken from a module above (or beside) it fails the link.
# CTest runs each as link_alone_<module>.
function(brimvale_link_alone_checks)
  get_property(modules GLOBAL PROPERTY BRIMVALE_MODULES)
  set(main ${CMAKE_BINARY_DIR}/link_alone_main.cpp)
  file(WRITE ${main} "int main() { return 0; }\n")
  foreach(module ${modules})
    add_executable(link_alone_${module} ${main})
    target_link_libraries(link_alone_${module} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,brimvale_${module}>")
    add_test(NAME link_alone_${module} COMMAND link_alone_${module})
  endforeach()
endfunction()

# brimvale_native_library(NAME [LIBS target ...]): a shared library "libNAME.so" of every .c and
# .cpp below the folder, with C entry points the program opens by name at run time
# (engine/system/NativeLibrary). It links no module of the project, only its LIBS.
function(brimvale_native_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${BRIMVALE_NATIVE_OUTPUT_DIR})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY BRIMVALE_NATIVE_LIBRARIES ${name})
endfunction()

# Programs that may open the native libraries have them built first.
function(brimvale_depend_on_native target)
  get_property(natives GLOBAL PROPERTY BRIMVALE_NATIVE_LIBRARIES)
  foreach(native ${natives})
    add_dependencies(${target} ${native})
  endforeach()
endfunction()
