# The language numbers, read from the languages table in settings/languages.h (one row per language,
# numbered from 0 in their order) so that what lists them follows the table. A change to the header
# makes the next build configure again. Sets VOLTRANE_LANGUAGE_NUMBERS ("0 1 2 ...") and writes the
# bash completion of voltranectl, VOLTRANE_BASH_COMPLETION.
set(languages_header ${PROJECT_SOURCE_DIR}/settings/languages.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${languages_header})
file(READ ${languages_header} languages_text)
if(NOT languages_text MATCHES "kLanguageNeeds\\[\\] = {([^;]*)};")
    message(FATAL_ERROR "settings/languages.h does not define the table kLanguageNeeds[]")
endif()
string(REGEX MATCHALL "\n    {\"[A-Za-z_]+\"," language_rows "${CMAKE_MATCH_1}")
list(LENGTH language_rows language_count)
if(language_count EQUAL 0)
    message(FATAL_ERROR "kLanguageNeeds in settings/languages.h has no rows starting {\"code\",")
endif()
math(EXPR last_language "${language_count} - 1")
set(VOLTRANE_LANGUAGE_NUMBERS)
foreach(number RANGE ${last_language})
    list(APPEND VOLTRANE_LANGUAGE_NUMBERS ${number})
endforeach()
list(JOIN VOLTRANE_LANGUAGE_NUMBERS " " VOLTRANE_LANGUAGE_NUMBERS)
set(VOLTRANE_BASH_COMPLETION ${CMAKE_BINARY_DIR}/res/voltranectl.bash-completion)
configure_file(${PROJECT_SOURCE_DIR}/res/voltranectl.bash-completion.in ${VOLTRANE_BASH_COMPLETION} @ONLY)
