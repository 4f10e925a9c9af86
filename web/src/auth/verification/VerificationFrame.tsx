// The frame of the verification and invitation pages: the account pages' layout with an
// eyebrow, a title and a text above the page's content.

import type { ReactNode } from "react";
import { AuthLayout } from "../AuthLayout";

interface VerificationFrameProps {
  eyebrow?: string;
  title: string;
  text?: ReactNode;
  children?: ReactNode;
}

export function VerificationFrame({ eyebrow, title, text, children }: VerificationFrameProps) {
  return (
    <AuthLayout hero={null}>
      <div className="flex flex-col gap-2">
        {eyebrow && <p className="text-xs font-semibold tracking-wide text-primary uppercase">{eyebrow}</p>}
        <h1 className="font-display text-3xl font-semibold">{title}</h1>
        {text && <div className="text-sm text-muted-foreground">{text}</div>}
      </div>
      {children}
    </AuthLayout>
  );
}
