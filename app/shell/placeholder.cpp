// The program's shell lives here.
