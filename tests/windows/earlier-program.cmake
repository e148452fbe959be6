# cmake -DFROM=brennwerk.exe -DTO=earlier/brennwerk.exe -DVERSION=1.0.0.1 -P earlier-program.cmake
# The program file of the "earlier version" that the installer test upgrades from: the built
# program with a line appended after its end (Windows loads no part of a program file past its
# sections, so it runs as the built one), so that the two files differ byte for byte.
file(COPY_FILE ${FROM} ${TO})
file(APPEND ${TO} "Brennwerk ${VERSION}: the earlier version of the installer test\n")
