# Writes the manual page from the game's own --help, so the two never disagree.
# In: GAME (the built executable), VERSION, OUTPUT.
execute_process(COMMAND "${GAME}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GAME} --help failed (${rc})")
endif()
string(TIMESTAMP year "%Y" UTC)

# roff reads a leading dot or quote as a request and a backslash as an escape.
function(roff_text out in)
  string(REPLACE "\\" "\\e" t "${in}")
  string(REPLACE "-" "\\-" t "${t}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" t "${t}")
  set(${out} "${t}" PARENT_SCOPE)
endfunction()

# CMake lists split at semicolons: hide the help's own before splitting it into lines.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(summary "")
set(options "")
foreach(line IN LISTS lines)
  if(summary STREQUAL "" AND NOT line STREQUAL "")
    set(summary "${line}")
  elseif(line MATCHES "^  (-[^ ].*[^ ]) ( +)(.*)$")
    # "  --option ARG   Description": CLI11 pads the option column with spaces.
    roff_text(opt "${CMAKE_MATCH_1}")
    roff_text(text "${CMAKE_MATCH_3}")
    string(APPEND options ".TP\n.B ${opt}\n${text}\n")
  elseif(line MATCHES "^  (-[^ ].*)$")
    roff_text(opt "${CMAKE_MATCH_1}")
    string(APPEND options ".TP\n.B ${opt}\n")
  elseif(line MATCHES "^ +([^ ].*)$" AND NOT options STREQUAL "")
    # A description continued on the next line.
    roff_text(text "${CMAKE_MATCH_1}")
    string(APPEND options "${text}\n")
  endif()
endforeach()
roff_text(summary "${summary}")

set(page ".TH RIDGELINE 6 \"${year}\" \"ridgeline ${VERSION}\" \"Games\"
.SH NAME
ridgeline \\- ${summary}
.SH SYNOPSIS
.B ridgeline
[\\fIOPTIONS\\fR]
.SH DESCRIPTION
Without options the game opens a window at its splash screen. Menus work with the mouse,
touch, the keyboard (arrow keys move the focus, Enter presses, Escape goes back) and a
gamepad (d\\-pad, A, B). F12 saves a screenshot.
.SH OPTIONS
${options}.SH ENVIRONMENT
.TP
.B RIDGELINE_ASSETS
The directory of the game's data, as \\fB\\-\\-assets\\fR (which wins when both are given).
.TP
.B XDG_DATA_HOME
Progress is kept in \\fI$XDG_DATA_HOME/ridgeline/progress.db\\fR (else \\fI~/.local/share/ridgeline/\\fR).
.TP
.B XDG_STATE_HOME
The log of each windowed run goes to \\fI$XDG_STATE_HOME/ridgeline/ridgeline.log\\fR (else
\\fI~/.local/state/ridgeline/\\fR); the previous runs are kept as \\fIridgeline.log.1\\fR and on.
.TP
.B XDG_PICTURES_DIR
Where F12 saves screenshots (else \\fI~/Pictures/ridgeline/\\fR).
.SH FILES
.TP
.I ../share/ridgeline/
The game's data (levels, gun catalogue, font), found from the executable's own directory;
in a build tree, \\fIassets/\\fR beside it.
.SH EXIT STATUS
0 after a normal run, 1 when a window, the report or another output could not be made,
2 for a bad command line or unusable data.
")
string(REPLACE "<semicolon>" ";" page "${page}")
include("${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake")
write_if_changed("${OUTPUT}" "${page}")
