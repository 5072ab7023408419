# Install data lives in install_data/ and is laid out beside the programs, in the
# build tree and in the install tree alike.
set(_data_dirs models fonts themes keyboards keyboards_pinyin configs udev)
foreach(d ${_data_dirs})
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/install_data/${d}/*)
  foreach(f ${_files})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/install_data ${f})
    if(NOT rel MATCHES "\\.keep$")
      configure_file(${f} ${PROJ_BIN_DIR}/${rel} COPYONLY)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${PROJ_BIN_DIR}/${d})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/install_data/${d} DESTINATION bin PATTERN ".keep" EXCLUDE)
endforeach()
