# Read by ctest once the discovered tests are known (tc_tests_TESTS lists them). ctest starts
# the costliest tests first, learning the costs from earlier runs; a fresh tree has none, and a
# forty-second test started last would hold the whole run. These wait on a real clock or play
# every level; the cost is about their seconds.
set(tc_test_costs
  "SteadyForFortySecondsFinishes=40" "TrickleBelowTheLimitCutAndRetried=17"
  "AutoplayFinishesEveryShippedLevel=6" "CarelessPlay=4")
foreach(t IN LISTS tc_tests_TESTS)
  foreach(entry IN LISTS tc_test_costs)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 cost)
    if(t MATCHES "${name}")
      set_tests_properties("${t}" PROPERTIES COST ${cost})
    endif()
  endforeach()
endforeach()
