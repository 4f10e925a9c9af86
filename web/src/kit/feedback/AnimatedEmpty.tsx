// An empty state whose icon floats and pulses.

import type { ReactNode } from "react";
import { cn } from "../cn";
import { Empty, EmptyContent, EmptyDescription, EmptyHeader, EmptyTitle } from "../ui/empty";

interface AnimatedEmptyProps {
  icon: ReactNode;
  title: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  className?: string;
}

export function AnimatedEmpty({ icon, title, description, children, className }: AnimatedEmptyProps) {
  return (
    <Empty data-slot="animated-empty" className={className}>
      <EmptyHeader>
        <div className="relative mb-2 flex size-16 items-center justify-center">
          <span aria-hidden className="absolute inset-0 animate-pulse-ring rounded-full bg-primary/20" />
          <span className={cn("relative flex size-14 animate-float items-center justify-center rounded-full bg-accent text-accent-foreground [&_svg]:size-7")}>{icon}</span>
        </div>
        <EmptyTitle>{title}</EmptyTitle>
        {description && <EmptyDescription>{description}</EmptyDescription>}
      </EmptyHeader>
      {children && <EmptyContent>{children}</EmptyContent>}
    </Empty>
  );
}
