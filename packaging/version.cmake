# The package's version, and the one moment every date in the package names.
#
# Built from a git checkout, the version names its commit:
#   2.0.0+git<YYYYMMDD>.<HHMMSS>.<7-hex hash>
# the commit's date and time in UTC and its short hash. dpkg compares the
# numbers as numbers, so a later commit's package sorts after an earlier
# one's and installs over it, even two of one day; only commits of the same
# second fall back to the hash's text. (A count of commits would need the
# whole history, which a shallow clone lacks.) Uncommitted changes do not
# count: the tree is named by the commit it stands on. A tarball made by
# git archive has no history, but git writes the commit's time and hash
# into packaging/commit.txt as it packs the file (export-subst in
# .gitattributes), so it names the same commit the same way. Built from
# anything else (a copy of the files, or a checkout with git missing), the
# version is the project's own.
# The moment is SOURCE_DATE_EPOCH: the caller's if set, else the commit's,
# else the project version's release. The changelog, the AppStream release
# and the manual page are dated by it, and CPack dates every file of the
# package by it, so two builds of one commit make the same bytes.
#
# Sets ZEM_VERSION, ZEM_SOURCE_DATE_EPOCH, ZEM_RELEASE_DATE (YYYY-MM-DD) and
# ZEM_RELEASE_TIME (as a Debian changelog writes it).

# The release of the project version: 2026-12-13 12:00 UTC.
set(ZEM_RELEASE_EPOCH 1797163200)

set(ZEM_VERSION ${PROJECT_VERSION})
# The commit: "<seconds since 1970> <hash>".
set(zem_commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  # Only the checkout of this very tree: a tarball unpacked somewhere inside
  # another repository must not take that one's commit.
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE zem_git_top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE zem_git_failed ERROR_QUIET)
  file(REAL_PATH ${CMAKE_SOURCE_DIR} zem_source_real)
  if(NOT zem_git_failed AND zem_git_top STREQUAL zem_source_real)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 "--format=%ct %H"
      OUTPUT_VARIABLE zem_git_commit OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE zem_git_failed ERROR_QUIET)
    if(NOT zem_git_failed)
      set(zem_commit "${zem_git_commit}")
      # A new commit, a checkout or a pull moves HEAD and writes its log:
      # configure again then, so that no build packs an old version.
      execute_process(
        COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --path-format=absolute
                --git-path logs/HEAD
        OUTPUT_VARIABLE zem_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(EXISTS "${zem_head_log}")
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${zem_head_log})
      endif()
    endif()
  endif()
endif()
if(NOT zem_commit AND EXISTS ${CMAKE_SOURCE_DIR}/packaging/commit.txt)
  # In a checkout the file holds git's placeholder, which matches nothing.
  file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/commit.txt zem_commit
       REGEX "^[0-9]+ [0-9a-f]+$" LIMIT_COUNT 1)
endif()
set(zem_commit_epoch "")
if(zem_commit MATCHES "^([0-9]+) ([0-9a-f]+)$")
  set(zem_commit_epoch ${CMAKE_MATCH_1})
  string(SUBSTRING ${CMAKE_MATCH_2} 0 7 zem_hash)
  # The commit's date and time in UTC, told by string(TIMESTAMP) from
  # SOURCE_DATE_EPOCH set to the commit's moment for the while.
  set(zem_caller_epoch_set FALSE)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(zem_caller_epoch_set TRUE)
    set(zem_caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${zem_commit_epoch})
  string(TIMESTAMP zem_stamp "%Y%m%d.%H%M%S" UTC)
  if(zem_caller_epoch_set)
    set(ENV{SOURCE_DATE_EPOCH} "${zem_caller_epoch}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(ZEM_VERSION ${PROJECT_VERSION}+git${zem_stamp}.${zem_hash})
endif()
if(NOT zem_commit_epoch AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
  message(WARNING "The tree is a git checkout, but git (${GIT_EXECUTABLE}) did not name its "
                  "commit: the package is version ${ZEM_VERSION}, and does not install over a "
                  "package of another commit. Is the Debian package git installed, and does "
                  "'git -C ${CMAKE_SOURCE_DIR} log -1' work?")
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZEM_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(zem_commit_epoch)
  set(ZEM_SOURCE_DATE_EPOCH ${zem_commit_epoch})
else()
  set(ZEM_SOURCE_DATE_EPOCH ${ZEM_RELEASE_EPOCH})
endif()
if(NOT ZEM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is [${ZEM_SOURCE_DATE_EPOCH}], not a count of seconds")
endif()
# The rest of the configure, and what it runs, sees the same moment; and
# string(TIMESTAMP) tells SOURCE_DATE_EPOCH's time when it is set.
set(ENV{SOURCE_DATE_EPOCH} ${ZEM_SOURCE_DATE_EPOCH})
string(TIMESTAMP ZEM_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ZEM_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)
message(STATUS "Zem ${ZEM_VERSION}, dated ${ZEM_RELEASE_TIME}")
