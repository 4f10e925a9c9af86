// The card status icons, each as one stroked path: lucide's drawings with their shapes
// (paths and circles) joined into a single path, which strokes the same. Every card face on
// a board draws one, and every shape is an element to build, style and paint.

import type { ReactElement, SVGProps } from "react";

export type SinglePathIcon = (props: SVGProps<SVGSVGElement>) => ReactElement;

function singlePathIcon(name: string, d: string): SinglePathIcon {
  const base = `lucide lucide-${name}`;
  return function Icon({ className, ...props }: SVGProps<SVGSVGElement>) {
    return (
      <svg
        xmlns="http://www.w3.org/2000/svg"
        width={24}
        height={24}
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={2}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden
        className={className ? `${base} ${className}` : base}
        {...props}
      >
        <path d={d} />
      </svg>
    );
  };
}

export const CircleDashedIcon = singlePathIcon("circle-dashed", "M10.1 2.182a10 10 0 0 1 3.8 0M13.9 21.818a10 10 0 0 1-3.8 0M17.609 3.721a10 10 0 0 1 2.69 2.7M2.182 13.9a10 10 0 0 1 0-3.8M20.279 17.609a10 10 0 0 1-2.7 2.69M21.818 10.1a10 10 0 0 1 0 3.8M3.721 6.391a10 10 0 0 1 2.7-2.69M6.391 20.279a10 10 0 0 1-2.69-2.7");
export const CircleDotIcon = singlePathIcon("circle-dot", "M11 12a1 1 0 1 0 2 0a1 1 0 1 0 -2 0M2 12a10 10 0 1 0 20 0a10 10 0 1 0 -20 0");
export const CircleCheckIcon = singlePathIcon("circle-check", "M2 12a10 10 0 1 0 20 0a10 10 0 1 0 -20 0M16 9l-5.5 5.5L8 12");
