// Program entry: placeholder until the window lands.
int main() { return 0; }
