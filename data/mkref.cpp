// Writes the reference tables of the program folder from their text sources.
int main() { return 0; }
