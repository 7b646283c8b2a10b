/* Rasterises one SVG with SDL2_image, the same rasteriser the game uses,
   so art can be checked exactly as it will look.  Build:
     gcc tools/art/sdl_svg2png.c -o /tmp/sdl_svg2png $(pkg-config --cflags --libs SDL2_image sdl2)
   then: ART_RENDER=/tmp/sdl_svg2png python3 tools/art/preview.py street */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
/* usage: nsvg2png in.svg out.png [w h] */
int main(int argc,char**argv){
  if(argc<3){fprintf(stderr,"usage\n");return 2;}
  SDL_SetMainReady();
  int w=0,h=0; if(argc>=5){w=atoi(argv[3]);h=atoi(argv[4]);}
  SDL_RWops*rw=SDL_RWFromFile(argv[1],"rb"); if(!rw){fprintf(stderr,"open fail\n");return 1;}
  SDL_Surface*s=IMG_LoadSizedSVG_RW(rw,w,h); SDL_RWclose(rw);
  if(!s){fprintf(stderr,"load fail %s\n",IMG_GetError());return 1;}
  if(IMG_SavePNG(s,argv[2])){fprintf(stderr,"save fail\n");return 1;}
  printf("%s %dx%d\n",argv[1],s->w,s->h);
  SDL_FreeSurface(s);return 0;}
