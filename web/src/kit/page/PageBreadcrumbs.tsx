// The page's trail: a home icon to the enterprise's home, then the crumbs. Long trails keep
// the last two crumbs and fold the middle ones into a menu.

import { House } from "lucide-react";
import { Fragment } from "react";
import { Link } from "react-router";
import {
  Breadcrumb,
  BreadcrumbEllipsis,
  BreadcrumbItem,
  BreadcrumbLink,
  BreadcrumbList,
  BreadcrumbPage,
  BreadcrumbSeparator,
} from "../ui/breadcrumb";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../ui/dropdown-menu";

export interface Crumb {
  label: string;
  href: string;
}

const MAX_SHOWN = 4;

/** The crumbs shown in the row and those folded into the menu. */
export function foldCrumbs(crumbs: readonly Crumb[]): { folded: Crumb[]; shown: Crumb[] } {
  if (crumbs.length <= MAX_SHOWN) return { folded: [], shown: [...crumbs] };
  return { folded: crumbs.slice(1, -2), shown: crumbs.slice(-2) };
}

export function PageBreadcrumbs({ enterpriseUuid, crumbs }: { enterpriseUuid: string; crumbs: readonly Crumb[] }) {
  const { folded, shown } = foldCrumbs(crumbs);
  return (
    <Breadcrumb>
      <BreadcrumbList>
        <BreadcrumbItem>
          <BreadcrumbLink asChild>
            <Link to={`/c/${encodeURIComponent(enterpriseUuid)}`} aria-label="Home">
              <House className="size-4" aria-hidden />
            </Link>
          </BreadcrumbLink>
        </BreadcrumbItem>
        {folded.length > 0 && (
          <>
            <BreadcrumbSeparator />
            <BreadcrumbItem>
              <DropdownMenu>
                <DropdownMenuTrigger className="rounded-md outline-none focus-visible:ring-2 focus-visible:ring-ring" aria-label="More">
                  <BreadcrumbEllipsis className="size-6" />
                </DropdownMenuTrigger>
                <DropdownMenuContent align="start">
                  {folded.map((crumb) => (
                    <DropdownMenuItem key={crumb.href} onSelect={() => window.location.assign(crumb.href)}>
                      {crumb.label}
                    </DropdownMenuItem>
                  ))}
                </DropdownMenuContent>
              </DropdownMenu>
            </BreadcrumbItem>
          </>
        )}
        {shown.map((crumb, index) => (
          <Fragment key={crumb.href}>
            <BreadcrumbSeparator />
            <BreadcrumbItem>
              {index === shown.length - 2 ? (
                <BreadcrumbPage className="max-w-48">{crumb.label}</BreadcrumbPage>
              ) : (
                <BreadcrumbLink asChild className="max-w-48">
                  <Link to={crumb.href}>{crumb.label}</Link>
                </BreadcrumbLink>
              )}
            </BreadcrumbItem>
          </Fragment>
        ))}
      </BreadcrumbList>
    </Breadcrumb>
  );
}
