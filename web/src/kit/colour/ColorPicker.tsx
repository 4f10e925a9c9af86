// A colour picker: colour area, hue slider, optional alpha, the browser's eye dropper where
// there is one, and an input in hex, rgb, hsl or hsb.

import { Pipette } from "lucide-react";
import { createContext, useContext, useRef, useState, type ComponentProps, type KeyboardEvent, type PointerEvent, type ReactNode } from "react";
import { cn } from "../cn";
import { Button } from "../ui/button";
import { Input } from "../ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "../ui/popover";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../ui/select";
import { clamp, hslToHsv, hsvToHsl, hsvToRgb, parseHex, rgbToHsv, toHex, type Hsva } from "./colorSpaces";

type ColorFormat = "hex" | "rgb" | "hsl" | "hsb";

interface ColorPickerState {
  hsva: Hsva;
  hex: string;
  withAlpha: boolean;
  disabled: boolean;
  setHsva: (next: Hsva) => void;
  format: ColorFormat;
  setFormat: (format: ColorFormat) => void;
}

const ColorPickerContext = createContext<ColorPickerState | null>(null);

function usePicker(): ColorPickerState {
  const state = useContext(ColorPickerContext);
  if (!state) throw new Error("ColorPicker parts must be used within a ColorPicker.");
  return state;
}

interface ColorPickerProps {
  value?: string;
  defaultValue?: string;
  onValueChange?: (hex: string) => void;
  withAlpha?: boolean;
  disabled?: boolean;
  defaultFormat?: ColorFormat;
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
  children: ReactNode;
}

export function ColorPicker({
  value,
  defaultValue = "#000000",
  onValueChange,
  withAlpha = false,
  disabled = false,
  defaultFormat = "hex",
  open,
  onOpenChange,
  children,
}: ColorPickerProps) {
  const [own, setOwn] = useState<Hsva>(() => rgbToHsv(parseHex(value ?? defaultValue) ?? { r: 0, g: 0, b: 0, a: 1 }));
  const [format, setFormat] = useState<ColorFormat>(defaultFormat);
  // A controlled value keeps the hue the user chose while the colour is grey.
  const controlled = value !== undefined ? parseHex(value) : undefined;
  const hsva = controlled && toHex(hsvToRgb(own), withAlpha) !== toHex(controlled, withAlpha) ? rgbToHsv(controlled) : own;
  const hex = toHex(hsvToRgb(hsva), withAlpha);

  const setHsva = (next: Hsva) => {
    setOwn(next);
    onValueChange?.(toHex(hsvToRgb(next), withAlpha));
  };

  return (
    <ColorPickerContext.Provider value={{ hsva, hex, withAlpha, disabled, setHsva, format, setFormat }}>
      <Popover open={open} onOpenChange={onOpenChange}>
        {children}
      </Popover>
    </ColorPickerContext.Provider>
  );
}

export function ColorPickerTrigger({ className, children, ...props }: ComponentProps<typeof Button>) {
  const { disabled } = usePicker();
  return (
    <PopoverTrigger asChild>
      <Button variant="outline" size="sm" disabled={disabled} data-slot="color-picker-trigger" className={className} {...props}>
        {children ?? <ColorPickerSwatch className="size-4" />}
      </Button>
    </PopoverTrigger>
  );
}

export function ColorPickerContent({ className, ...props }: ComponentProps<typeof PopoverContent>) {
  return <PopoverContent data-slot="color-picker-content" className={cn("flex w-64 flex-col gap-3 p-3", className)} {...props} />;
}

export function ColorPickerSwatch({ className, ...props }: ComponentProps<"span">) {
  const { hex } = usePicker();
  return (
    <span
      data-slot="color-picker-swatch"
      role="img"
      aria-label={hex}
      className={cn("inline-block size-6 rounded-md border shadow-inner", className)}
      style={{ backgroundColor: hex }}
      {...props}
    />
  );
}

/** Moves a value with the arrow keys; Shift takes bigger steps. */
function arrowStep(event: KeyboardEvent, horizontal: boolean): number {
  const step = event.shiftKey ? 10 : 1;
  const keys: Record<string, number> = horizontal ? { ArrowRight: step, ArrowLeft: -step } : { ArrowUp: step, ArrowDown: -step };
  return keys[event.key] ?? 0;
}

function usePointerTrack(onMove: (x: number, y: number) => void) {
  const element = useRef<HTMLDivElement>(null);
  const track = (event: PointerEvent<HTMLDivElement>) => {
    const box = element.current?.getBoundingClientRect();
    if (!box || box.width === 0 || box.height === 0) return;
    onMove(clamp((event.clientX - box.left) / box.width, 0, 1), clamp((event.clientY - box.top) / box.height, 0, 1));
  };
  return {
    ref: element,
    onPointerDown: (event: PointerEvent<HTMLDivElement>) => {
      event.currentTarget.setPointerCapture(event.pointerId);
      track(event);
    },
    onPointerMove: (event: PointerEvent<HTMLDivElement>) => {
      if (event.currentTarget.hasPointerCapture(event.pointerId)) track(event);
    },
  };
}

export function ColorPickerArea({ className }: { className?: string }) {
  const { hsva, setHsva, disabled } = usePicker();
  const pointer = usePointerTrack((x, y) => setHsva({ ...hsva, s: x * 100, v: (1 - y) * 100 }));
  return (
    <div
      {...pointer}
      data-slot="color-picker-area"
      role="slider"
      tabIndex={disabled ? -1 : 0}
      aria-label="Saturação e brilho"
      aria-valuetext={`${Math.round(hsva.s)}%, ${Math.round(hsva.v)}%`}
      aria-disabled={disabled}
      onKeyDown={(event) => {
        const ds = arrowStep(event, true);
        const dv = arrowStep(event, false);
        if (!ds && !dv) return;
        event.preventDefault();
        setHsva({ ...hsva, s: clamp(hsva.s + ds, 0, 100), v: clamp(hsva.v + dv, 0, 100) });
      }}
      className={cn("relative h-36 w-full touch-none rounded-lg outline-none focus-visible:ring-2 focus-visible:ring-ring", disabled && "pointer-events-none opacity-50", className)}
      style={{ backgroundColor: `hsl(${hsva.h} 100% 50%)` }}
    >
      <div className="absolute inset-0 rounded-lg bg-linear-to-r from-white to-transparent" />
      <div className="absolute inset-0 rounded-lg bg-linear-to-t from-black to-transparent" />
      <span
        aria-hidden
        className="absolute size-3.5 -translate-x-1/2 -translate-y-1/2 rounded-full border-2 border-white shadow-[0_0_0_1px_rgba(0,0,0,0.3)]"
        style={{ left: `${hsva.s}%`, top: `${100 - hsva.v}%` }}
      />
    </div>
  );
}

function ChannelSlider({ label, value, max, background, onChange }: { label: string; value: number; max: number; background: string; onChange: (value: number) => void }) {
  const { disabled } = usePicker();
  const pointer = usePointerTrack((x) => onChange(x * max));
  return (
    <div
      {...pointer}
      role="slider"
      tabIndex={disabled ? -1 : 0}
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={max}
      aria-valuenow={Math.round(value)}
      aria-disabled={disabled}
      onKeyDown={(event) => {
        const step = arrowStep(event, true) || arrowStep(event, false);
        if (!step) return;
        event.preventDefault();
        onChange(clamp(value + (max === 1 ? step / 100 : step), 0, max));
      }}
      className={cn("relative h-3 w-full touch-none rounded-full outline-none focus-visible:ring-2 focus-visible:ring-ring", disabled && "pointer-events-none opacity-50")}
      style={{ background }}
    >
      <span
        aria-hidden
        className="absolute top-1/2 size-4 -translate-x-1/2 -translate-y-1/2 rounded-full border-2 border-white shadow-[0_0_0_1px_rgba(0,0,0,0.3)]"
        style={{ left: `${(value / max) * 100}%` }}
      />
    </div>
  );
}

export function ColorPickerHueSlider() {
  const { hsva, setHsva } = usePicker();
  return (
    <ChannelSlider
      label="Matiz"
      value={hsva.h}
      max={360}
      background="linear-gradient(to right, #f00, #ff0, #0f0, #0ff, #00f, #f0f, #f00)"
      onChange={(h) => setHsva({ ...hsva, h })}
    />
  );
}

export function ColorPickerAlphaSlider() {
  const { hsva, setHsva, hex } = usePicker();
  const solid = hex.slice(0, 7);
  return (
    <ChannelSlider
      label="Opacidade"
      value={hsva.a}
      max={1}
      background={`linear-gradient(to right, transparent, ${solid}), repeating-conic-gradient(#ccc 0% 25%, #fff 0% 50%) 50% / 8px 8px`}
      onChange={(a) => setHsva({ ...hsva, a })}
    />
  );
}

interface EyeDropperApi {
  open: () => Promise<{ sRGBHex: string }>;
}

declare global {
  interface Window {
    EyeDropper?: new () => EyeDropperApi;
  }
}

/** Picks a colour from the screen; rendered only where the browser offers an eye dropper. */
export function ColorPickerEyeDropper() {
  const { hsva, setHsva, disabled } = usePicker();
  if (typeof window === "undefined" || !window.EyeDropper) return null;
  const Dropper = window.EyeDropper;
  return (
    <Button
      variant="outline"
      size="icon-sm"
      aria-label="Conta-gotas"
      disabled={disabled}
      onClick={() => {
        new Dropper()
          .open()
          .then(({ sRGBHex }) => {
            const rgb = parseHex(sRGBHex);
            if (rgb) setHsva({ ...rgbToHsv(rgb), a: hsva.a });
          })
          .catch(() => undefined);
      }}
    >
      <Pipette aria-hidden />
    </Button>
  );
}

function formatValues(format: ColorFormat, hsva: Hsva): number[] {
  if (format === "rgb") {
    const { r, g, b } = hsvToRgb(hsva);
    return [r, g, b];
  }
  if (format === "hsl") {
    const { h, s, l } = hsvToHsl(hsva);
    return [h, s, l].map(Math.round);
  }
  return [hsva.h, hsva.s, hsva.v].map(Math.round);
}

function fromValues(format: ColorFormat, values: number[], a: number): Hsva {
  const [x = 0, y = 0, z = 0] = values;
  if (format === "rgb") return rgbToHsv({ r: clamp(x, 0, 255), g: clamp(y, 0, 255), b: clamp(z, 0, 255), a });
  if (format === "hsl") return hslToHsv({ h: clamp(x, 0, 360), s: clamp(y, 0, 100), l: clamp(z, 0, 100), a });
  return { h: clamp(x, 0, 360), s: clamp(y, 0, 100), v: clamp(z, 0, 100), a };
}

const CHANNEL_LABELS: Record<Exclude<ColorFormat, "hex">, string[]> = { rgb: ["R", "G", "B"], hsl: ["H", "S", "L"], hsb: ["H", "S", "B"] };

export function ColorPickerInput() {
  const { hsva, hex, setHsva, format, setFormat, disabled, withAlpha } = usePicker();
  return (
    <div data-slot="color-picker-input" className="flex min-w-0 flex-1 items-center gap-1.5">
      <Select value={format} onValueChange={(next) => setFormat(next as ColorFormat)} disabled={disabled}>
        <SelectTrigger size="sm" aria-label="Formato" className="w-20 shrink-0 uppercase">
          <SelectValue />
        </SelectTrigger>
        <SelectContent>
          {(["hex", "rgb", "hsl", "hsb"] as const).map((item) => (
            <SelectItem key={item} value={item} className="uppercase">
              {item}
            </SelectItem>
          ))}
        </SelectContent>
      </Select>
      {format === "hex" ? (
        <Input
          key={hex}
          aria-label="Hex"
          defaultValue={hex}
          disabled={disabled}
          className="h-8 font-mono text-xs uppercase"
          onBlur={(event) => {
            const rgb = parseHex(event.target.value);
            if (rgb) setHsva({ ...rgbToHsv(rgb), a: withAlpha ? rgb.a : hsva.a });
          }}
          onKeyDown={(event) => {
            if (event.key === "Enter") event.currentTarget.blur();
          }}
        />
      ) : (
        formatValues(format, hsva).map((channel, index, values) => (
          <Input
            key={`${format}-${index}-${channel}`}
            aria-label={CHANNEL_LABELS[format][index]}
            inputMode="numeric"
            defaultValue={channel}
            disabled={disabled}
            className="h-8 px-1.5 text-center text-xs"
            onBlur={(event) => {
              const next = Number(event.target.value);
              if (!Number.isFinite(next)) return;
              const changed = values.map((item, at) => (at === index ? next : item));
              setHsva(fromValues(format, changed, hsva.a));
            }}
            onKeyDown={(event) => {
              if (event.key === "Enter") event.currentTarget.blur();
            }}
          />
        ))
      )}
    </div>
  );
}
