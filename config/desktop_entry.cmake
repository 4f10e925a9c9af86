# The desktop entry that declares the program as the handler of links of the scheme `oxel`.
# Its Exec line passes the link (%u) as the program's argument.

# The program's path as one quoted argument of an Exec line: inside the quotes ", `, $ and \
# take a backslash, and the entry's own escaping doubles every backslash; % is doubled.
function(oxel_desktop_exec_argument path out)
  string(REPLACE "\\" "\\\\\\\\" quoted "${path}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

# Writes the entry for the program at `executable` to `output`.
function(oxel_render_desktop_entry template output executable)
  oxel_desktop_exec_argument("${executable}" OXEL_DESKTOP_EXEC)
  set(OXEL_PRODUCT_NAME "Oxel")
  configure_file("${template}" "${output}" @ONLY)
endfunction()
