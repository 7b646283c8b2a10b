# Records a scripted session, replays the recording and fails unless both runs wrote the same trace.
#   PROGRAM, ARGS (the session's flags), SCRIPT (its input), DIR (a folder for the files),
#   REPLAY_ARGS (the replay's flags: the same scene and preferences, nothing about time or seed)
#   EXPECT_IN_TRACE=TEXT   the trace must also contain TEXT ("|" separates several)
include("${CMAKE_CURRENT_LIST_DIR}/expect_texts.cmake")
separate_arguments(arg_list UNIX_COMMAND "${ARGS}")
separate_arguments(replay_list UNIX_COMMAND "${REPLAY_ARGS}")
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${PROGRAM}" ${arg_list} --input "${SCRIPT}" --record "${DIR}/session.rec"
                        --trace "${DIR}/played.jsonl" --data-dir "${DIR}/played-data"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording run exited ${rc}: ${err}")
endif()
# The replay takes nothing but the scene from the command line: seed, steps and length come from the file.
execute_process(COMMAND "${PROGRAM}" ${replay_list} --input "${DIR}/session.rec"
                        --trace "${DIR}/replayed.jsonl" --data-dir "${DIR}/replayed-data"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay exited ${rc}: ${err}")
endif()
file(READ "${DIR}/played.jsonl" played)
file(READ "${DIR}/replayed.jsonl" replayed)
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay's trace differs from the session's: compare ${DIR}/played.jsonl and ${DIR}/replayed.jsonl")
endif()
if(DEFINED EXPECT_IN_TRACE)
  zz_expect_texts("${played}" "${EXPECT_IN_TRACE}" "the session's trace")
endif()
