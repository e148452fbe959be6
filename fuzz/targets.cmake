# The fuzz targets and what each is built from; fuzz/CMakeLists.txt makes libFuzzer programs of
# them, tests/faults replays their corpora in the ordinary test build.
set(brennwerk_fuzz_targets inifile activitylist numparse numbertext versionfile rtfwriter
                           dayfile)

set(brennwerk_fuzz_inifile_libs brennwerk_platform)
set(brennwerk_fuzz_activitylist_libs brennwerk_model)
set(brennwerk_fuzz_dayfile_libs brennwerk_model)
set(brennwerk_fuzz_numparse_libs brennwerk_platform)
set(brennwerk_fuzz_numbertext_libs brennwerk_controls)
set(brennwerk_fuzz_versionfile_libs brennwerk_about)
set(brennwerk_fuzz_rtfwriter_libs brennwerk_resultwindow Qt6::Gui)
set(brennwerk_fuzz_rtfwriter_sources rtfreading.cpp rtfreading.h)

# brennwerk_fuzz_parts(name sources_var libs_var): the target's sources (absolute) and libraries.
function(brennwerk_fuzz_parts name sources_var libs_var)
    set(sources ${name}_fuzzer.cpp fuzzcheck.h workfolder.h ${brennwerk_fuzz_${name}_sources})
    list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/fuzz/)
    set(${sources_var} ${sources} PARENT_SCOPE)
    set(${libs_var} ${brennwerk_fuzz_${name}_libs} PARENT_SCOPE)
endfunction()
