// A native checkbox, radio or switch input that mirrors a custom control, so that forms
// submit its value and validate it. It covers its positioned parent, invisibly.

import { useEffect, useRef, type ComponentProps } from "react";

interface VisuallyHiddenInputProps extends Omit<ComponentProps<"input">, "type" | "checked"> {
  type?: "checkbox" | "radio";
  checked?: boolean;
  /** The state changes programmatically, so forms and listeners hear a click. */
  bubbles?: boolean;
}

export function VisuallyHiddenInput({ type = "checkbox", checked, bubbles = true, style, ...props }: VisuallyHiddenInputProps) {
  const ref = useRef<HTMLInputElement>(null);
  const previous = useRef(checked);

  useEffect(() => {
    const input = ref.current;
    if (!input || previous.current === checked) return;
    previous.current = checked;
    const setChecked = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "checked")?.set;
    setChecked?.call(input, Boolean(checked));
    input.dispatchEvent(new Event("click", { bubbles }));
  }, [checked, bubbles]);

  return (
    <input
      ref={ref}
      type={type}
      aria-hidden
      tabIndex={-1}
      defaultChecked={checked}
      {...props}
      style={{
        position: "absolute",
        pointerEvents: "none",
        opacity: 0,
        margin: 0,
        inset: 0,
        ...style,
      }}
    />
  );
}
