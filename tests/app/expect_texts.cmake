# zz_expect_texts(CONTENT TEXTS WHAT): fails unless CONTENT holds every text of TEXTS ("|" separates
# several); WHAT names the content in the message.
function(zz_expect_texts content texts what)
  string(REPLACE "|" ";" wanted "${texts}")
  foreach(text IN LISTS wanted)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} lacks '${text}'")
    endif()
  endforeach()
endfunction()
