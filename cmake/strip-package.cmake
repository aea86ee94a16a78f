# Run by CPack on the staged Debian package: strips the program the way
# Debian's own packaging does, symbols and the compiler's notes alike.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/tarvenil")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_TARVENIL_STRIP} --strip-unneeded --remove-section=.comment --remove-section=.note "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
