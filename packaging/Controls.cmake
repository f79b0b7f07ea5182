# The controls are written once, as the table under "## How to play" in
# README.md: | control | what it does |. The manual page, the AppStream data
# and the Windows ReadMe take them from there, each in its own form:
#   ORBITRAID_CONTROLS_MAN        .TP paragraphs for the manual page
#   ORBITRAID_CONTROLS_APPSTREAM  <li> items for the AppStream description
#   <build>/controls.txt          aligned plain-text lines for the ReadMe
#                                 (tools/windows-zip.sh reads it)
#   <build>/controls.html         one line of HTML for the browser page
#                                 (tools/web-page.sh reads it)
# A key added to the game needs a row in that table and nowhere else.

set(CONTROLS_SOURCE ${PROJECT_SOURCE_DIR}/README.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CONTROLS_SOURCE})
set(CONTROL_COLUMN 14)  # the plain-text column the descriptions start in

function(orbitraid_capitalised text out)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# Read as a list of lines; a semicolon would split one, so each stands aside
# as <semicolon> until the texts are made.
file(READ ${CONTROLS_SOURCE} readme)
string(REPLACE ";" "<semicolon>" readme "${readme}")
string(REPLACE "\n" ";" readme_lines "${readme}")
set(in_section FALSE)
set(ORBITRAID_CONTROLS_MAN "")
set(ORBITRAID_CONTROLS_APPSTREAM "")
set(controls_text "")
set(controls_html "")
foreach(line IN LISTS readme_lines)
  if(line MATCHES "^## ")
    string(COMPARE EQUAL "${line}" "## How to play" in_section)
  elseif(in_section AND line MATCHES "^\\| (.+) \\| (.+) \\|$" AND NOT CMAKE_MATCH_1 STREQUAL "control")
    set(control "${CMAKE_MATCH_1}")
    set(action "${CMAKE_MATCH_2}")
    orbitraid_capitalised("${control}" control_word)
    orbitraid_capitalised("${action}" action_sentence)
    if(ORBITRAID_CONTROLS_MAN STREQUAL "")
      set(indent " ${CONTROL_COLUMN}")  # the first paragraph sets the indent for all
    else()
      set(indent "")
    endif()
    string(APPEND ORBITRAID_CONTROLS_MAN ".TP${indent}\n.B ${control}\n${action_sentence}.\n")
    string(APPEND ORBITRAID_CONTROLS_APPSTREAM "      <li>${control_word}: ${action}</li>\n")
    string(LENGTH "${control}" width)
    math(EXPR padding "${CONTROL_COLUMN} - ${width}")
    string(REPEAT " " ${padding} spaces)
    string(APPEND controls_text "  ${control}${spaces}${action}\n")
    string(APPEND controls_html "<span><kbd>${control_word}</kbd> ${action}</span> ")
  endif()
endforeach()
if(controls_text STREQUAL "")
  message(FATAL_ERROR "README.md has no table of controls under \"## How to play\"")
endif()
foreach(text ORBITRAID_CONTROLS_MAN ORBITRAID_CONTROLS_APPSTREAM controls_text controls_html)
  string(REPLACE "<semicolon>" ";" ${text} "${${text}}")
endforeach()
string(STRIP "${ORBITRAID_CONTROLS_MAN}" ORBITRAID_CONTROLS_MAN)
string(STRIP "${ORBITRAID_CONTROLS_APPSTREAM}" ORBITRAID_CONTROLS_APPSTREAM)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/controls.txt CONTENT "${controls_text}")
string(STRIP "${controls_html}" controls_html)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/controls.html CONTENT "${controls_html}\n")
