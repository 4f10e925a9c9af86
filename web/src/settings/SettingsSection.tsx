// A titled section of a settings page.

import type { ReactNode } from "react";
import { cn } from "../kit/cn";

interface SettingsSectionProps {
  title: ReactNode;
  description?: ReactNode;
  className?: string;
  children?: ReactNode;
}

export function SettingsSection({ title, description, className, children }: SettingsSectionProps) {
  return (
    <section className={cn("flex flex-col gap-3 px-4 py-4 md:px-6", className)}>
      <header className="flex flex-col gap-1">
        <h2 className="font-display text-lg font-semibold">{title}</h2>
        {description && <p className="text-sm text-muted-foreground">{description}</p>}
      </header>
      {children}
    </section>
  );
}
