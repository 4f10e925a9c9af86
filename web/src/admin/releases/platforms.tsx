// The desktop platforms by target: label and icon, in the order of the platform cards.

import { Apple, Monitor, Terminal, type LucideIcon } from "lucide-react";

export interface Platform {
  target: string;
  label: string;
  Icon: LucideIcon;
}

export const PLATFORMS: readonly Platform[] = [
  { target: "windows-x86_64", label: "Windows (x86_64)", Icon: Monitor },
  { target: "darwin-aarch64", label: "macOS (Apple Silicon)", Icon: Apple },
  { target: "darwin-x86_64", label: "macOS (Intel)", Icon: Apple },
  { target: "linux-x86_64", label: "Linux (x86_64)", Icon: Terminal },
];

export function platformOf(target: string): Platform {
  return PLATFORMS.find((platform) => platform.target === target) ?? { target, label: target, Icon: Monitor };
}
