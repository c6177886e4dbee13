# Embedded files. Every file under a staging folder is compiled into the program and
# registered under its path relative to that folder ("incbin::" + that name opens it).
#
# The game's staging folder is filled at build time from:
#   assets/                       committed files (texts, tables)
#   the Liberation fonts          installed by Debian's fonts-liberation2, under the names the game loads
#   build/assetgen/               the asset generator's output, when the generator exists
# Tests embed tests/embedded_fixtures/ instead.

add_executable(mz-embed tools/embed/embed.cpp)

set(MZ_FONT_DIR /usr/share/fonts/truetype/liberation2)
set(MZ_GAME_STAGE ${CMAKE_BINARY_DIR}/embedded_game)
set(MZ_GAME_STAMP ${CMAKE_BINARY_DIR}/embedded_game.stamp)

file(GLOB_RECURSE MZ_COMMITTED_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(MZ_ASSET_DEPENDS ${MZ_COMMITTED_ASSETS})
set(MZ_ASSETGEN_COMMANDS "")
if(TARGET mz-assetgen)
  list(APPEND MZ_ASSET_DEPENDS mz-assetgen ${CMAKE_BINARY_DIR}/assetgen.stamp)
endif()

add_custom_command(
  OUTPUT ${MZ_GAME_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MZ_GAME_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MZ_GAME_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${MZ_GAME_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${MZ_FONT_DIR}/LiberationSans-Regular.ttf ${MZ_GAME_STAGE}/arial.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${MZ_FONT_DIR}/LiberationSans-BoldItalic.ttf ${MZ_GAME_STAGE}/arialbi.ttf
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_BINARY_DIR}/assetgen -DDST=${MZ_GAME_STAGE}
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyIfExists.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${MZ_GAME_STAMP}
  DEPENDS ${MZ_ASSET_DEPENDS}
  COMMENT "Staging embedded game files")

function(mz_embedded_set target stage_dir stamp)
  set(asm ${CMAKE_BINARY_DIR}/${target}.S)
  set(reg ${CMAKE_BINARY_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${asm} ${reg}
    COMMAND mz-embed ${stage_dir} ${asm} ${reg}
    DEPENDS mz-embed ${stamp}
    COMMENT "Embedding ${stage_dir}")
  add_library(${target} OBJECT ${asm} ${reg})
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${stamp})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

mz_embedded_set(mz_embedded_game ${MZ_GAME_STAGE} ${MZ_GAME_STAMP})

set(MZ_TEST_STAGE ${CMAKE_SOURCE_DIR}/tests/embedded_fixtures)
file(GLOB_RECURSE MZ_TEST_FIXTURES CONFIGURE_DEPENDS ${MZ_TEST_STAGE}/*)
set(MZ_TEST_STAMP ${CMAKE_BINARY_DIR}/embedded_test.stamp)
add_custom_command(OUTPUT ${MZ_TEST_STAMP}
  COMMAND ${CMAKE_COMMAND} -E touch ${MZ_TEST_STAMP}
  DEPENDS ${MZ_TEST_FIXTURES})
mz_embedded_set(mz_embedded_test ${MZ_TEST_STAGE} ${MZ_TEST_STAMP})
