// Entry of DesktopNimbo. The windows come with the application shell.
int main()
{
    return 0;
}
