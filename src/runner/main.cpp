// Entry of Webkiosk. Its window comes with the runner.
int main()
{
    return 0;
}
