# Renders the bundle property list from Info.plist.in with the bundle
# identifier, XML-escaped.
function(oxel_render_info_plist template output identifier)
  set(value "${identifier}")
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  string(REPLACE "\"" "&quot;" value "${value}")
  string(REPLACE "'" "&apos;" value "${value}")
  set(OXEL_BUNDLE_IDENTIFIER_XML "${value}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()
