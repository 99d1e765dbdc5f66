// Does nothing and exits with success, as main returns 0.
int main(){}
