# pr_word_table(<target> <file> <include> <kind> <array> [<kind> <array>]...)
#   Builds a table of words (<file>, relative to the calling directory) into <target> at build time:
#   the build generates "<include>" (the .cpp that reads the table includes it once) with, for each
#   <kind>, `inline constexpr std::string_view <array>[]` of the table's entries of that kind as code
#   page 874 bytes (the source's `_cp874` literals, so a character the code page lacks fails the
#   build), Latin letters upper-cased.
#   The table is UTF-8, one entry a line: "<kind> <text>", the text without the blanks around it;
#   blank lines and lines that begin with "#" are passed over.  A line of another kind, an entry
#   without text, or a kind without entries fails the build naming the line or the kind.
set(PR_WORD_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WordTableFile.cmake)

function(pr_word_table target file include)
  set(input ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(output ${folder}/${include})
  string(REPLACE ";" "," kinds "${ARGN}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DKINDS=${kinds} -P ${PR_WORD_TABLE_SCRIPT}
    DEPENDS ${input} ${PR_WORD_TABLE_SCRIPT}
    COMMENT "Building the word table ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
