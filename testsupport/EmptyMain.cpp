// An empty program: linked with every object of one layer, it shows that the layer needs
// nothing of the layers above it.
int main() {
    return 0;
}
