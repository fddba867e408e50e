# The layers as libraries, each seeing only the headers of the layers it uses.
#
# Every #include is spelled "layer/file.h" from the project root. Rather than
# putting the root on the include path (which shows every layer to everyone),
# each target gets a folder of its own in the build tree holding symbolic
# links to the layer folders it may use; that folder is its include path.

# Source files that belong to a backend library, not to their folder's layer.
set_property(GLOBAL PROPERTY HOB_BACKEND_SOURCES "")
# The check-includes arguments naming the backends' files, and the layers
# with the folders each may use.
set_property(GLOBAL PROPERTY HOB_FENCE_ALLOW "")
set_property(GLOBAL PROPERTY HOB_FENCE_LAYERS "")

# The target's include folder, linking exactly the given folders of the
# project (a sub-folder such as tv/core as a link inside a real tv/).
function(hob_include_tree target)
  set(tree ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${tree})
  # Take out the links of an earlier configuration, never what they point to
  # (a real folder in a tree holds links of its own).
  file(GLOB old LIST_DIRECTORIES true ${tree}/*)
  foreach(entry ${old})
    if(IS_SYMLINK ${entry})
      file(REMOVE ${entry})
    elseif(IS_DIRECTORY ${entry})
      file(GLOB inner LIST_DIRECTORIES true ${entry}/*)
      foreach(link ${inner})
        if(IS_SYMLINK ${link})
          file(REMOVE ${link})
        endif()
      endforeach()
      file(GLOB inner LIST_DIRECTORIES true ${entry}/*)
      if(NOT inner)
        file(REMOVE_RECURSE ${entry})
      endif()
    endif()
  endforeach()
  foreach(dir ${ARGN})
    get_filename_component(parent ${dir} DIRECTORY)
    # The whole folder, when given too, already holds the sub-folder.
    if(parent AND parent IN_LIST ARGN)
      continue()
    endif()
    if(parent)
      file(MAKE_DIRECTORY ${tree}/${parent})
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${tree}/${dir} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${tree})
endfunction()

# The library of a layer folder: hob_calc for calc, hob_tv_core for tv/core.
function(hob_library_of dir out)
  string(REPLACE "/" "_" lib "hob_${dir}")
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

# hob_uses(target PUBLIC|PRIVATE folder...): the target may include these
# folders and links the libraries of those that are layers (tv/ as a whole
# stands for all of the framework's libraries).
function(hob_uses target scope)
  hob_include_tree(${target} ${ARGN})
  foreach(dir ${ARGN})
    hob_library_of(${dir} lib)
    if(dir MATCHES "^(platform|tv|common|calc|results|app|tv/[a-z_]+)$" AND NOT target STREQUAL lib)
      target_link_libraries(${target} ${scope} ${lib})
    endif()
  endforeach()
endfunction()

# hob_layer(name [USES layer...]): the static library hob_<name> (a slash
# made "_") from every .cpp in the folder <name>, except program entries
# (main.cpp, *_main.cpp) and the files of backend libraries.
function(hob_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "(^|/|_)main\\.cpp$")
  get_property(backend GLOBAL PROPERTY HOB_BACKEND_SOURCES)
  foreach(b ${backend})
    list(REMOVE_ITEM srcs ${b})
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  hob_library_of(${name} lib)
  add_library(${lib} STATIC ${srcs})
  hob_uses(${lib} PUBLIC ${name} ${arg_USES})
  list(JOIN arg_USES "," uses)
  set_property(GLOBAL APPEND PROPERTY HOB_FENCE_LAYERS "--layer" "${name}=${uses}")
endfunction()

# hob_backend(target SOURCES file... [USES layer...] [LIBS lib...]
#             [INCLUDES dir...] [FENCE kind]): a library from a file list
# (paths from the project root) on a system library; only the programs that
# need it link it. Its files are the only ones allowed the system library's
# headers (FENCE curses or alsa), which no include path can keep from the
# others: scripts/check-includes, run as the test include_fence, does.
function(hob_backend target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FENCE" "SOURCES;USES;LIBS;INCLUDES")
  if(arg_FENCE)
    list(JOIN arg_SOURCES "," files)
    set_property(GLOBAL APPEND PROPERTY HOB_FENCE_ALLOW "--allow" "${arg_FENCE}=${files}")
  endif()
  set(srcs "")
  foreach(s ${arg_SOURCES})
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/${s})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY HOB_BACKEND_SOURCES ${srcs})
  add_library(${target} STATIC ${srcs})
  hob_uses(${target} PUBLIC ${arg_USES})
  target_link_libraries(${target} PUBLIC ${arg_LIBS})
  if(arg_INCLUDES)
    target_include_directories(${target} SYSTEM PRIVATE ${arg_INCLUDES})
  endif()
endfunction()
