# write_if_changed(FILE TEXT): writes TEXT to FILE only when FILE does not already hold it, so
# that what depends on a generated file rebuilds only when its text really changes.
function(write_if_changed file text)
  set(old "")
  if(EXISTS "${file}")
    file(READ "${file}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${file}" "${text}")
  endif()
endfunction()
