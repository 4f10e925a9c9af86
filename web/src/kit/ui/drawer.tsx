import type { ComponentProps } from "react";
import { Drawer as DrawerPrimitive } from "vaul";
import { cn } from "../cn";

export function Drawer(props: ComponentProps<typeof DrawerPrimitive.Root>) {
  return <DrawerPrimitive.Root data-slot="drawer" {...props} />;
}

export function DrawerContent({
  className,
  children,
  direction = "bottom",
  ...props
}: ComponentProps<typeof DrawerPrimitive.Content> & { direction?: "bottom" | "left" | "right" }) {
  return (
    <DrawerPrimitive.Portal>
      <DrawerPrimitive.Overlay data-slot="drawer-overlay" className="fixed inset-0 z-50 bg-black/50" />
      <DrawerPrimitive.Content
        data-slot="drawer-content"
        className={cn(
          "fixed z-50 flex flex-col bg-background outline-none",
          direction === "bottom" && "inset-x-0 bottom-0 max-h-[85vh] rounded-t-2xl border-t",
          direction === "left" && "inset-y-0 left-0 w-full",
          direction === "right" && "inset-y-0 right-0 w-full",
          className,
        )}
        {...props}
      >
        {children}
      </DrawerPrimitive.Content>
    </DrawerPrimitive.Portal>
  );
}

export const DrawerTitle = DrawerPrimitive.Title;
export const DrawerDescription = DrawerPrimitive.Description;
