# The macOS backend cannot be built away from a Mac, but it can be parsed and
# type-checked: clang reads each .mm as Objective-C++ under ARC, as the Mac
# build compiles it, against GNUstep's Foundation and AppKit headers plus the
# declarations GNUstep lacks, kept in src/platform/cocoa/check/. A seam method
# whose signature changes in the core but not in the backend fails here, and
# so do an explicit release or an object cast to a C pointer without __bridge.
if(APPLE)
  return()
endif()

set(LUMO_COCOA_DIR ${PROJECT_SOURCE_DIR}/src/platform/cocoa)

find_program(LUMO_OBJC_CLANG NAMES clang clang-19 clang-18 clang-17 clang-16 clang-15 clang-14)
find_path(LUMO_GNUSTEP_INCLUDE AppKit/AppKit.h PATHS /usr/include/GNUstep /usr/local/include/GNUstep NO_DEFAULT_PATH)
# The Objective-C runtime headers (objc/objc.h) ship with GCC's own headers.
find_program(LUMO_OBJC_GCC NAMES gcc)
if(LUMO_OBJC_GCC)
  execute_process(COMMAND ${LUMO_OBJC_GCC} -print-file-name=include
                  OUTPUT_VARIABLE LUMO_GCC_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
find_path(LUMO_OBJC_RUNTIME_INCLUDE objc/objc.h HINTS ${LUMO_GCC_INCLUDE} NO_DEFAULT_PATH)

# A check that cannot run fails, with its reason, instead of being skipped.
function(lumo_failing_cocoa_check name reason)
  message(WARNING "cocoa-check: ${reason}")
  add_test(NAME cocoa_check.${name} COMMAND sh -c "echo \"$1\" >&2; exit 1" fail "${reason}")
  set_tests_properties(cocoa_check.${name} PROPERTIES LABELS cocoa-check)
endfunction()

if(NOT LUMO_OBJC_CLANG OR NOT LUMO_GNUSTEP_INCLUDE OR NOT LUMO_OBJC_RUNTIME_INCLUDE)
  lumo_failing_cocoa_check(tools
    "clang, GNUstep's AppKit headers or the Objective-C runtime headers are missing: run scripts/install-deps.sh")
  return()
endif()

# GNUstep's headers read under ARC once one inline function of GCC's
# objc/runtime.h stops dereferencing `id`, which ARC forbids: a copy of the
# installed header, made here, reads the object through a struct pointer.
set(LUMO_ARC_RUNTIME_INCLUDE ${PROJECT_BINARY_DIR}/cocoa-check/include)
file(READ ${LUMO_OBJC_RUNTIME_INCLUDE}/objc/runtime.h runtime)
set(patched "${runtime}")
string(REPLACE "return object->class_pointer;" "return ((struct objc_object *)object)->class_pointer;" patched "${patched}")
# In another folder its quoted neighbours must be found through the include path.
string(REPLACE "#include \"objc.h\"" "#include <objc/objc.h>" patched "${patched}")
string(REPLACE "#include \"objc-decls.h\"" "#include <objc/objc-decls.h>" patched "${patched}")
if(patched STREQUAL runtime)
  lumo_failing_cocoa_check(runtime_header
    "GCC's objc/runtime.h no longer has the line the ARC reading replaces: update cmake/CocoaCheck.cmake")
  return()
endif()
file(WRITE ${LUMO_ARC_RUNTIME_INCLUDE}/objc/runtime.h "${patched}")

set(LUMO_COCOA_CHECK_FLAGS
  -fsyntax-only -x objective-c++ -std=c++20
  -fobjc-runtime=gnustep-2.0 -fobjc-arc -fblocks -fobjc-exceptions
  -DGNUSTEP -DGNUSTEP_BASE_LIBRARY=1 -DGNU_GUI_LIBRARY=1 -DGNUSTEP_RUNTIME=1
  -Wall -Wextra -Wpedantic -Wundeclared-selector -Werror
  -I${LUMO_COCOA_DIR}/check -I${PROJECT_SOURCE_DIR}/src
  # System headers, so that their own warnings do not count against the backend;
  # the patched runtime header comes before GCC's own.
  -isystem ${LUMO_ARC_RUNTIME_INCLUDE} -isystem ${LUMO_GNUSTEP_INCLUDE} -isystem ${LUMO_OBJC_RUNTIME_INCLUDE}
  -include ${LUMO_COCOA_DIR}/check/appkit_additions.h)

file(GLOB LUMO_COCOA_SOURCES CONFIGURE_DEPENDS ${LUMO_COCOA_DIR}/*.mm)
foreach(source IN LISTS LUMO_COCOA_SOURCES)
  get_filename_component(name ${source} NAME_WE)
  add_test(NAME cocoa_check.${name} COMMAND ${LUMO_OBJC_CLANG} ${LUMO_COCOA_CHECK_FLAGS} ${source})
  set_tests_properties(cocoa_check.${name} PROPERTIES LABELS cocoa-check TIMEOUT 120)
endforeach()

# The check's own proof that it has teeth: a backend class whose override no
# longer matches the seam must be rejected, with that reason.
add_test(NAME cocoa_check.rejects_drifted_seam
         COMMAND ${LUMO_OBJC_CLANG} ${LUMO_COCOA_CHECK_FLAGS} ${LUMO_COCOA_DIR}/check/drifted_seam.mm)
set_tests_properties(cocoa_check.rejects_drifted_seam PROPERTIES
  LABELS cocoa-check TIMEOUT 120
  PASS_REGULAR_EXPRESSION "error: [^\n]*marked 'override'")

# And that it reads as ARC does: an explicit release and an unbridged cast of
# an object to a C pointer must both be rejected.
add_test(NAME cocoa_check.rejects_manual_memory_management
         COMMAND ${LUMO_OBJC_CLANG} ${LUMO_COCOA_CHECK_FLAGS} ${LUMO_COCOA_DIR}/check/manual_release.mm)
set_tests_properties(cocoa_check.rejects_manual_memory_management PROPERTIES
  LABELS cocoa-check TIMEOUT 120
  PASS_REGULAR_EXPRESSION "requires a bridged cast(.|\n)*ARC forbids explicit message send of 'release'")
