// Links one floor's whole library with only the floors below it: an unresolved symbol here is a
// call from that floor into a higher one.
int main() {
    return 0;
}
