# The terminfo entry of the emulation: compiled by tic into the build tree's data
# directory (where programs run through an exec: line find it first) and installed to
# the data directory beside the fonts.
find_program(TAVIK_TIC tic REQUIRED)

set(TAVIK_TERMINFO_SOURCE ${PROJECT_SOURCE_DIR}/data/terminfo/615cmt-102k.ti)
set(TAVIK_TERMINFO_DIR ${PROJECT_BINARY_DIR}/data/terminfo)
# tic files an entry under the first character of its name.
set(TAVIK_TERMINFO_OUTPUTS ${TAVIK_TERMINFO_DIR}/6/615cmt-102k ${TAVIK_TERMINFO_DIR}/6/615CMT-102k)

add_custom_command(
  OUTPUT ${TAVIK_TERMINFO_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_TERMINFO_DIR}
  COMMAND ${TAVIK_TIC} -o ${TAVIK_TERMINFO_DIR} ${TAVIK_TERMINFO_SOURCE}
  DEPENDS ${TAVIK_TERMINFO_SOURCE}
  COMMENT "Compiling the 615cmt-102k terminfo entry"
  VERBATIM)
add_custom_target(tavik_terminfo ALL DEPENDS ${TAVIK_TERMINFO_OUTPUTS})
if(TARGET tavik)
  add_dependencies(tavik tavik_terminfo)
endif()
foreach(t test_e2e test_tavik_modes)
  if(TARGET ${t})
    add_dependencies(${t} tavik_terminfo)
  endif()
endforeach()

install(DIRECTORY ${TAVIK_TERMINFO_DIR}/ DESTINATION ${TAVIK_DATADIR}/terminfo)
