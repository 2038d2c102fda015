# Fails when a file of the engine includes a Qt header.
file(GLOB_RECURSE files ${DIR}/*.h ${DIR}/*.cpp)
foreach(f ${files})
  file(STRINGS ${f} hits REGEX "#include[ \t]*<Q[A-Za-z]*")
  if(hits)
    message(FATAL_ERROR "Qt header in the engine: ${f}: ${hits}")
  endif()
endforeach()
