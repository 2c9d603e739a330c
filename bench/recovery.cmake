# The recovery copy and an edit step with the recovery writer on, against
# the same step with it off in the same run.
pc_add_bench(bench_recovery SOURCES recovery_bench.cpp full_project.cpp full_project.h LIBS pc_project)
