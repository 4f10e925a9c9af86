import type { ComponentProps } from "react";
import { cn } from "../cn";
import { Label } from "./label";
import { Separator } from "./separator";

export function FieldSet({ className, ...props }: ComponentProps<"fieldset">) {
  return <fieldset data-slot="field-set" className={cn("flex flex-col gap-6", className)} {...props} />;
}

export function FieldLegend({ className, ...props }: ComponentProps<"legend">) {
  return <legend data-slot="field-legend" className={cn("mb-3 text-base font-medium", className)} {...props} />;
}

export function FieldGroup({ className, ...props }: ComponentProps<"div">) {
  return <div data-slot="field-group" className={cn("group/field-group flex w-full flex-col gap-6", className)} {...props} />;
}

const ORIENTATIONS = {
  vertical: "flex-col [&>*]:w-full",
  horizontal: "flex-row items-center [&>[data-slot=field-label]]:flex-auto",
  responsive: "flex-col [&>*]:w-full md:flex-row md:items-center md:[&>*]:w-auto md:[&>[data-slot=field-label]]:flex-auto",
} as const;

export function Field({ className, orientation = "vertical", ...props }: ComponentProps<"div"> & { orientation?: keyof typeof ORIENTATIONS }) {
  return (
    <div
      role="group"
      data-slot="field"
      data-orientation={orientation}
      className={cn("group/field flex w-full gap-3 data-[invalid=true]:text-destructive", ORIENTATIONS[orientation], className)}
      {...props}
    />
  );
}

export function FieldContent({ className, ...props }: ComponentProps<"div">) {
  return <div data-slot="field-content" className={cn("flex flex-1 flex-col gap-1.5 leading-snug", className)} {...props} />;
}

export function FieldLabel({ className, ...props }: ComponentProps<typeof Label>) {
  return <Label data-slot="field-label" className={cn("w-fit leading-snug", className)} {...props} />;
}

export function FieldDescription({ className, ...props }: ComponentProps<"p">) {
  return <p data-slot="field-description" className={cn("text-sm leading-normal text-muted-foreground", className)} {...props} />;
}

export function FieldSeparator({ children, className, ...props }: ComponentProps<"div">) {
  return (
    <div data-slot="field-separator" className={cn("relative -my-2 h-5 text-sm", className)} {...props}>
      <Separator className="absolute inset-0 top-1/2" />
      {children && (
        <span data-slot="field-separator-content" className="relative mx-auto block w-fit bg-background px-2 text-muted-foreground">
          {children}
        </span>
      )}
    </div>
  );
}
