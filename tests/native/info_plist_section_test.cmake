# Checks that the executable carries the rendered bundle property list,
# byte for byte, in its section .oxel_info_plist.
# Run with -DOBJCOPY=... -DEXECUTABLE=... -DEXPECTED=... -DWORK_DIR=...
set(extracted "${WORK_DIR}/Info.section.plist")
execute_process(
  COMMAND ${OBJCOPY} -O binary --only-section=.oxel_info_plist ${EXECUTABLE} ${extracted}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objcopy failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${extracted} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "section .oxel_info_plist differs from ${EXPECTED}")
endif()
