# Compiles a text file into the program as a function returning its bytes:
#   korv_embed_text(<target> <function> <input file>)
# adds ${CMAKE_BINARY_DIR}/generated/embedded/<function>.cpp to <target>,
# defining std::string_view korv::app::builtin::<function>(). The source is
# regenerated whenever the input changes.
#
# Run as a script (cmake -DEMBED_INPUT=... -DEMBED_OUTPUT=... -DEMBED_FUNCTION=...
# -P embed_text.cmake) it writes that source.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED EMBED_INPUT)
  file(READ "${EMBED_INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Twenty bytes a line (CMake's regular expressions have no {n}).
  string(REPEAT "0x[0-9a-f][0-9a-f]," 20 row)
  string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
  get_filename_component(input_name "${EMBED_INPUT}" NAME)
  file(WRITE "${EMBED_OUTPUT}.tmp"
"// Generated at build time from ${input_name}; edit that file instead.\n"
"#include <string_view>\n\n"
"namespace korv::app::builtin {\n\n"
"namespace {\n"
"const unsigned char kData[] = {\n    ${bytes}0x00};\n"
"}  // namespace\n\n"
"std::string_view ${EMBED_FUNCTION}() { return {reinterpret_cast<const char*>(kData), ${byte_count}}; }\n\n"
"}  // namespace korv::app::builtin\n")
  file(RENAME "${EMBED_OUTPUT}.tmp" "${EMBED_OUTPUT}")
  return()
endif()

set(KORV_EMBED_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(korv_embed_text target function input)
  set(output ${CMAKE_BINARY_DIR}/generated/embedded/${function}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/embedded
    COMMAND ${CMAKE_COMMAND} -DEMBED_INPUT=${input} -DEMBED_OUTPUT=${output}
            -DEMBED_FUNCTION=${function} -P ${KORV_EMBED_TEXT_SCRIPT}
    DEPENDS ${input} ${KORV_EMBED_TEXT_SCRIPT}
    COMMENT "Embedding ${input}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
