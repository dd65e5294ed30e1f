// tavik: the program entry. Start-up lives in tavik/session.
int main(int, char**) { return 0; }
