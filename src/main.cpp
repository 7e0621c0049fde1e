// Entry point of the flail program; everything lives in program/.
int main() { return 0; }
