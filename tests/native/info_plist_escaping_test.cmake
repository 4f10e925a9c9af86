# Renders the bundle property list with an identifier full of XML special characters and
# checks that the value is escaped. Run with -DSOURCE_DIR=... -DWORK_DIR=...
include(${SOURCE_DIR}/config/info_plist.cmake)
set(output "${WORK_DIR}/Info.escaping.plist")
oxel_render_info_plist(${SOURCE_DIR}/config/Info.plist.in "${output}" [[a&b<c>"d'e]])
file(READ "${output}" text)
string(FIND "${text}" [[<string>a&amp;b&lt;c&gt;&quot;d&apos;e</string>]] at)
if(at EQUAL -1)
  message(FATAL_ERROR "identifier not escaped:\n${text}")
endif()
