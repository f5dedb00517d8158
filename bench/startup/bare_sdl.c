/* The yardstick: the least an SDL2 program does to show one full-window picture. */
#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    int w = argc > 2 ? atoi(argv[2]) : 1280, h = argc > 3 ? atoi(argv[3]) : 720;
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* win = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_SHOWN);
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, 0);
    SDL_Texture* tex = IMG_LoadTexture(ren, argv[1]);
    if (!win || !ren || !tex)
        return 1;
    SDL_Event e = {.type = SDL_WINDOWEVENT};
    do {
        if (e.type == SDL_WINDOWEVENT) { /* drawn once, and again only when the window asks */
            SDL_RenderClear(ren);
            SDL_RenderCopy(ren, tex, NULL, NULL);
            SDL_RenderPresent(ren);
        }
    } while (SDL_WaitEvent(&e) && e.type != SDL_QUIT);
    SDL_Quit();
    return 0;
}
