# Strict warnings for the project's own targets.
function(lirenza_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion)
endfunction()
