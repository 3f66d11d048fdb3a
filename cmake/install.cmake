# The install step: one program folder holding the programs, their
# resources, the working-day files (YYYY.msn), the archiver's link and a
# commented settings file (kept when one is there already).
#
#   cmake --install build/release                      # into /opt/zunta
#   cmake --install build/release --prefix /srv/zunta  # anywhere else

set(zunta_programs
  virel32 tilo mesk ME20 ME18 ME16 ME14 wz32 brav kelv ul32 rudo tx32 kwy
  newfirm demodata kitrender)
foreach(program IN LISTS zunta_programs)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
# The module of the programs' windows, loaded from beside them.
if(TARGET platform_kit_qt_module)
  install(TARGETS platform_kit_qt_module LIBRARY DESTINATION .)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION resources
  FILES_MATCHING PATTERN "*.res" PATTERN "*.xpm"
  PATTERN "calendar" EXCLUDE)

# The working-day files are put beside the programs by the build.
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ DESTINATION .
  FILES_MATCHING PATTERN "*.msn"
  PATTERN "resources" EXCLUDE)

if(ZUNTA_LHA)
  install(CODE "file(CREATE_LINK \"${ZUNTA_LHA}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lha\" SYMBOLIC)")
endif()

install(CODE "
  set(settings \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/zunta.conf\")
  if(EXISTS \"\${settings}\")
    message(STATUS \"Kept: \${settings}\")
  else()
    message(STATUS \"Installing: \${settings}\")
    file(COPY \"${PROJECT_SOURCE_DIR}/resources/zunta.conf\" DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()")
