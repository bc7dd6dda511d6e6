# Two builds of one commit give the same bytes, wherever the sources lie:
#  - the source and build folders are written as "." and "build" wherever the compiler
#    would write them (debug info, __FILE__), since the linker's build id hashes them
#    even into a stripped program;
#  - the Windows linker writes no time stamp into the programs;
#  - every date a package carries (file times, the Debian change log, the AppStream
#    release) is the last commit's: VLM_SOURCE_DATE_EPOCH, from SOURCE_DATE_EPOCH when
#    that is set, else from git, else from the time of this file.
# The build folder's map comes last so that it wins inside a source folder holding it.
# Qt's generated sources include headers by their path relative to the build folder, so
# the bytes are the same for one place of the build folder in the sources (build/, as the
# presets put it), wherever the sources lie.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(vlm_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  set(vlm_epoch "")
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE vlm_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit configures again, so the dates follow it.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE vlm_git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${vlm_git_dir}/logs/HEAD")
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${vlm_git_dir}/logs/HEAD")
    endif()
  endif()
  if(NOT vlm_epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP ${CMAKE_CURRENT_LIST_FILE} vlm_epoch "%s" UTC)
  endif()
endif()
set(VLM_SOURCE_DATE_EPOCH ${vlm_epoch})
# For the scripts that package a build (windows-package) or compare two (reproducible-check).
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/source_date_epoch CONTENT "${vlm_epoch}\n")
