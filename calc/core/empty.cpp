// Keeps the object library non-empty before its first routine lands.
