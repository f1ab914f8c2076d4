# Tests leave no trace: every test runs with its home and XDG folders in the build folder and
# without a session bus (libdbus would otherwise start one and leave it running), and the run
# ends with a check that the real home kept its files.
set(LIRENZA_TEST_HOME ${PROJECT_BINARY_DIR}/test-home)

# lirenza_isolate_tests(<test>...): call for every test that add_test creates.
function(lirenza_isolate_tests)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        HOME=set:${LIRENZA_TEST_HOME}
        XDG_CONFIG_HOME=set:${LIRENZA_TEST_HOME}/.config
        XDG_CACHE_HOME=set:${LIRENZA_TEST_HOME}/.cache
        XDG_DATA_HOME=set:${LIRENZA_TEST_HOME}/.local/share
        XDG_STATE_HOME=set:${LIRENZA_TEST_HOME}/.local/state
        XDG_RUNTIME_DIR=set:${LIRENZA_TEST_HOME}/runtime
        DBUS_SESSION_BUS_ADDRESS=set:disabled:)
    set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED testhome)
endfunction()

if(BUILD_TESTING)
    set(test_home_script ${CMAKE_CURRENT_LIST_DIR}/testhome.cmake)
    add_test(NAME testhome_setup
        COMMAND ${CMAKE_COMMAND} -DACTION=setup -DTEST_HOME=${LIRENZA_TEST_HOME}
            -P ${test_home_script})
    add_test(NAME testhome_check
        COMMAND ${CMAKE_COMMAND} -DACTION=check -DTEST_HOME=${LIRENZA_TEST_HOME}
            -DCTEST=${CMAKE_CTEST_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -P ${test_home_script})
    set_tests_properties(testhome_setup PROPERTIES FIXTURES_SETUP testhome TIMEOUT 30)
    set_tests_properties(testhome_check PROPERTIES FIXTURES_CLEANUP testhome TIMEOUT 60)
endif()
