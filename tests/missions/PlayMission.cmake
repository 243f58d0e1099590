# Plays one mission headless with the bot and fails unless it is won:
#   cmake -DBINARY=... -DMODE=night -DLEVEL=22 -DSECONDS=310 -DWORK=dir -P PlayMission.cmake
# The run stops at the outcome; SECONDS bounds it (the level's time limit, its allowance, the
# objective panel and the victory sequence).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${BINARY}" --headless --data-dir "${WORK}/data" --mode "${MODE}" --level "${LEVEL}"
          --autoplay --until-outcome --seconds "${SECONDS}" --report "${WORK}/report.json"
          --log "${WORK}/log.txt"
  RESULT_VARIABLE code
  OUTPUT_QUIET ERROR_VARIABLE err)
set(outcome "no report")
if(EXISTS "${WORK}/report.json")
  file(READ "${WORK}/report.json" report)
  string(JSON outcome ERROR_VARIABLE none GET "${report}" outcome)
  string(JSON kills ERROR_VARIABLE none GET "${report}" enemiesKilledCount)
  string(JSON targets ERROR_VARIABLE none GET "${report}" enemiesToBeKilled)
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${MODE} level ${LEVEL} is not won: ${outcome} (exit code ${code}, "
                      "${kills} of ${targets} enemies killed; log ${WORK}/log.txt)\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
